' 18F46K22 device module: registers, bits, CONFIG settings and device facts.
' Written by scripts/pic18-device-modules from gputils' p18f46k22.inc and
' gpasm -s -p18f46k22; ports, peripherals and the device id from the
' PIC18(L)F2X/4XK22 data sheet (DS41412). Run the script again instead of editing.

' device facts
#variable _core = 18
#variable _maxram = 3896
#variable _maxrom = 65536
#variable _ports = 5
#variable _adc = 28
#variable _adres = 10
#variable _eeprom = 1024
#variable _eeprom_start = $F00000
#variable _ram_banks = 16
#variable _maxaccess = $60
#variable _accessstart = $0F60
#variable _usart = 2
#variable _usb = 0
#variable _flash_write = 64
#variable _mssp = 2
#variable _device_id = $5400

Module PIC18F46K22

' special-function registers
System ANSELA As Byte Volatile Absolute $0F38
System ANSELB As Byte Volatile Absolute $0F39
System ANSELC As Byte Volatile Absolute $0F3A
System ANSELD As Byte Volatile Absolute $0F3B
System ANSELE As Byte Volatile Absolute $0F3C
System PMD2 As Byte Volatile Absolute $0F3D
System PMD1 As Byte Volatile Absolute $0F3E
System PMD0 As Byte Volatile Absolute $0F3F
System DACCON1 As Byte Volatile Absolute $0F40
System VREFCON2 As Byte Volatile Absolute $0F40
System DACCON0 As Byte Volatile Absolute $0F41
System VREFCON1 As Byte Volatile Absolute $0F41
System FVRCON As Byte Volatile Absolute $0F42
System VREFCON0 As Byte Volatile Absolute $0F42
System CTMUICON As Byte Volatile Absolute $0F43
System CTMUICONH As Byte Volatile Absolute $0F43
System CTMUCON1 As Byte Volatile Absolute $0F44
System CTMUCONL As Byte Volatile Absolute $0F44
System CTMUCON0 As Byte Volatile Absolute $0F45
System CTMUCONH As Byte Volatile Absolute $0F45
System SRCON1 As Byte Volatile Absolute $0F46
System SRCON0 As Byte Volatile Absolute $0F47
System CCPTMRS1 As Byte Volatile Absolute $0F48
System CCPTMRS0 As Byte Volatile Absolute $0F49
System T6CON As Byte Volatile Absolute $0F4A
System PR6 As Byte Volatile Absolute $0F4B
System TMR6 As Byte Volatile Absolute $0F4C
System T5GCON As Byte Volatile Absolute $0F4D
System T5CON As Byte Volatile Absolute $0F4E
System TMR5 As Byte Volatile Absolute $0F4F
System TMR5L As Byte Volatile Absolute $0F4F
System TMR5H As Byte Volatile Absolute $0F50
System T4CON As Byte Volatile Absolute $0F51
System PR4 As Byte Volatile Absolute $0F52
System TMR4 As Byte Volatile Absolute $0F53
System CCP5CON As Byte Volatile Absolute $0F54
System CCPR5 As Byte Volatile Absolute $0F55
System CCPR5L As Byte Volatile Absolute $0F55
System CCPR5H As Byte Volatile Absolute $0F56
System CCP4CON As Byte Volatile Absolute $0F57
System CCPR4 As Byte Volatile Absolute $0F58
System CCPR4L As Byte Volatile Absolute $0F58
System CCPR4H As Byte Volatile Absolute $0F59
System PSTR3CON As Byte Volatile Absolute $0F5A
System CCP3AS As Byte Volatile Absolute $0F5B
System ECCP3AS As Byte Volatile Absolute $0F5B
System PWM3CON As Byte Volatile Absolute $0F5C
System CCP3CON As Byte Volatile Absolute $0F5D
System CCPR3 As Byte Volatile Absolute $0F5E
System CCPR3L As Byte Volatile Absolute $0F5E
System CCPR3H As Byte Volatile Absolute $0F5F
System SLRCON As Byte Volatile Absolute $0F60
System WPUB As Byte Volatile Absolute $0F61
System IOCB As Byte Volatile Absolute $0F62
System PSTR2CON As Byte Volatile Absolute $0F63
System CCP2AS As Byte Volatile Absolute $0F64
System ECCP2AS As Byte Volatile Absolute $0F64
System PWM2CON As Byte Volatile Absolute $0F65
System CCP2CON As Byte Volatile Absolute $0F66
System CCPR2 As Byte Volatile Absolute $0F67
System CCPR2L As Byte Volatile Absolute $0F67
System CCPR2H As Byte Volatile Absolute $0F68
System SSP2CON3 As Byte Volatile Absolute $0F69
System SSP2MSK As Byte Volatile Absolute $0F6A
System SSP2CON2 As Byte Volatile Absolute $0F6B
System SSP2CON1 As Byte Volatile Absolute $0F6C
System SSP2STAT As Byte Volatile Absolute $0F6D
System SSP2ADD As Byte Volatile Absolute $0F6E
System SSP2BUF As Byte Volatile Absolute $0F6F
System BAUD2CON As Byte Volatile Absolute $0F70
System BAUDCON2 As Byte Volatile Absolute $0F70
System RC2STA As Byte Volatile Absolute $0F71
System RCSTA2 As Byte Volatile Absolute $0F71
System TX2STA As Byte Volatile Absolute $0F72
System TXSTA2 As Byte Volatile Absolute $0F72
System TX2REG As Byte Volatile Absolute $0F73
System TXREG2 As Byte Volatile Absolute $0F73
System RC2REG As Byte Volatile Absolute $0F74
System RCREG2 As Byte Volatile Absolute $0F74
System SP2BRG As Byte Volatile Absolute $0F75
System SPBRG2 As Byte Volatile Absolute $0F75
System SP2BRGH As Byte Volatile Absolute $0F76
System SPBRGH2 As Byte Volatile Absolute $0F76
System CM12CON As Byte Volatile Absolute $0F77
System CM2CON1 As Byte Volatile Absolute $0F77
System CM2CON As Byte Volatile Absolute $0F78
System CM2CON0 As Byte Volatile Absolute $0F78
System CM1CON As Byte Volatile Absolute $0F79
System CM1CON0 As Byte Volatile Absolute $0F79
System PIE4 As Byte Volatile Absolute $0F7A
System PIR4 As Byte Volatile Absolute $0F7B
System IPR4 As Byte Volatile Absolute $0F7C
System PIE5 As Byte Volatile Absolute $0F7D
System PIR5 As Byte Volatile Absolute $0F7E
System IPR5 As Byte Volatile Absolute $0F7F
System Port PORTA As Byte Volatile Absolute $0F80
System Port PORTB As Byte Volatile Absolute $0F81
System Port PORTC As Byte Volatile Absolute $0F82
System Port PORTD As Byte Volatile Absolute $0F83
System Port PORTE As Byte Volatile Absolute $0F84
System Port LATA As Byte Volatile Absolute $0F89
System Port LATB As Byte Volatile Absolute $0F8A
System Port LATC As Byte Volatile Absolute $0F8B
System Port LATD As Byte Volatile Absolute $0F8C
System Port LATE As Byte Volatile Absolute $0F8D
System DDRA As Byte Volatile Absolute $0F92
System TRISA As Byte Volatile Absolute $0F92
System DDRB As Byte Volatile Absolute $0F93
System TRISB As Byte Volatile Absolute $0F93
System DDRC As Byte Volatile Absolute $0F94
System TRISC As Byte Volatile Absolute $0F94
System DDRD As Byte Volatile Absolute $0F95
System TRISD As Byte Volatile Absolute $0F95
System DDRE As Byte Volatile Absolute $0F96
System TRISE As Byte Volatile Absolute $0F96
System OSCTUNE As Byte Volatile Absolute $0F9B
System HLVDCON As Byte Volatile Absolute $0F9C
System LVDCON As Byte Volatile Absolute $0F9C
System PIE1 As Byte Volatile Absolute $0F9D
System PIR1 As Byte Volatile Absolute $0F9E
System IPR1 As Byte Volatile Absolute $0F9F
System PIE2 As Byte Volatile Absolute $0FA0
System PIR2 As Byte Volatile Absolute $0FA1
System IPR2 As Byte Volatile Absolute $0FA2
System PIE3 As Byte Volatile Absolute $0FA3
System PIR3 As Byte Volatile Absolute $0FA4
System IPR3 As Byte Volatile Absolute $0FA5
System EECON1 As Byte Volatile Absolute $0FA6
System EECON2 As Byte Volatile Absolute $0FA7
System EEDATA As Byte Volatile Absolute $0FA8
System EEADR As Byte Volatile Absolute $0FA9
System EEADRH As Byte Volatile Absolute $0FAA
System RC1STA As Byte Volatile Absolute $0FAB
System RCSTA As Byte Volatile Absolute $0FAB
System RCSTA1 As Byte Volatile Absolute $0FAB
System TX1STA As Byte Volatile Absolute $0FAC
System TXSTA As Byte Volatile Absolute $0FAC
System TXSTA1 As Byte Volatile Absolute $0FAC
System TX1REG As Byte Volatile Absolute $0FAD
System TXREG As Byte Volatile Absolute $0FAD
System TXREG1 As Byte Volatile Absolute $0FAD
System RC1REG As Byte Volatile Absolute $0FAE
System RCREG As Byte Volatile Absolute $0FAE
System RCREG1 As Byte Volatile Absolute $0FAE
System SP1BRG As Byte Volatile Absolute $0FAF
System SPBRG As Byte Volatile Absolute $0FAF
System SPBRG1 As Byte Volatile Absolute $0FAF
System SP1BRGH As Byte Volatile Absolute $0FB0
System SPBRGH As Byte Volatile Absolute $0FB0
System SPBRGH1 As Byte Volatile Absolute $0FB0
System T3CON As Byte Volatile Absolute $0FB1
System TMR3 As Byte Volatile Absolute $0FB2
System TMR3L As Byte Volatile Absolute $0FB2
System TMR3H As Byte Volatile Absolute $0FB3
System T3GCON As Byte Volatile Absolute $0FB4
System ECCP1AS As Byte Volatile Absolute $0FB6
System ECCPAS As Byte Volatile Absolute $0FB6
System PWM1CON As Byte Volatile Absolute $0FB7
System PWMCON As Byte Volatile Absolute $0FB7
System BAUD1CON As Byte Volatile Absolute $0FB8
System BAUDCON As Byte Volatile Absolute $0FB8
System BAUDCON1 As Byte Volatile Absolute $0FB8
System BAUDCTL As Byte Volatile Absolute $0FB8
System PSTR1CON As Byte Volatile Absolute $0FB9
System PSTRCON As Byte Volatile Absolute $0FB9
System T2CON As Byte Volatile Absolute $0FBA
System PR2 As Byte Volatile Absolute $0FBB
System TMR2 As Byte Volatile Absolute $0FBC
System CCP1CON As Byte Volatile Absolute $0FBD
System CCPR1 As Byte Volatile Absolute $0FBE
System CCPR1L As Byte Volatile Absolute $0FBE
System CCPR1H As Byte Volatile Absolute $0FBF
System ADCON2 As Byte Volatile Absolute $0FC0
System ADCON1 As Byte Volatile Absolute $0FC1
System ADCON0 As Byte Volatile Absolute $0FC2
System ADRES As Byte Volatile Absolute $0FC3
System ADRESL As Byte Volatile Absolute $0FC3
System ADRESH As Byte Volatile Absolute $0FC4
System SSP1CON2 As Byte Volatile Absolute $0FC5
System SSPCON2 As Byte Volatile Absolute $0FC5
System SSP1CON1 As Byte Volatile Absolute $0FC6
System SSPCON1 As Byte Volatile Absolute $0FC6
System SSP1STAT As Byte Volatile Absolute $0FC7
System SSPSTAT As Byte Volatile Absolute $0FC7
System SSP1ADD As Byte Volatile Absolute $0FC8
System SSPADD As Byte Volatile Absolute $0FC8
System SSP1BUF As Byte Volatile Absolute $0FC9
System SSPBUF As Byte Volatile Absolute $0FC9
System SSP1MSK As Byte Volatile Absolute $0FCA
System SSPMSK As Byte Volatile Absolute $0FCA
System SSP1CON3 As Byte Volatile Absolute $0FCB
System SSPCON3 As Byte Volatile Absolute $0FCB
System T1GCON As Byte Volatile Absolute $0FCC
System T1CON As Byte Volatile Absolute $0FCD
System TMR1 As Byte Volatile Absolute $0FCE
System TMR1L As Byte Volatile Absolute $0FCE
System TMR1H As Byte Volatile Absolute $0FCF
System RCON As Byte Volatile Absolute $0FD0
System WDTCON As Byte Volatile Absolute $0FD1
System OSCCON2 As Byte Volatile Absolute $0FD2
System OSCCON As Byte Volatile Absolute $0FD3
System T0CON As Byte Volatile Absolute $0FD5
System TMR0 As Byte Volatile Absolute $0FD6
System TMR0L As Byte Volatile Absolute $0FD6
System TMR0H As Byte Volatile Absolute $0FD7
System STATUS As Byte Volatile Absolute $0FD8
System FSR2L As Byte Volatile Absolute $0FD9
System FSR2H As Byte Volatile Absolute $0FDA
System PLUSW2 As Byte Volatile Absolute $0FDB
System PREINC2 As Byte Volatile Absolute $0FDC
System POSTDEC2 As Byte Volatile Absolute $0FDD
System POSTINC2 As Byte Volatile Absolute $0FDE
System INDF2 As Byte Volatile Absolute $0FDF
System BSR As Byte Volatile Absolute $0FE0
System FSR1L As Byte Volatile Absolute $0FE1
System FSR1H As Byte Volatile Absolute $0FE2
System PLUSW1 As Byte Volatile Absolute $0FE3
System PREINC1 As Byte Volatile Absolute $0FE4
System POSTDEC1 As Byte Volatile Absolute $0FE5
System POSTINC1 As Byte Volatile Absolute $0FE6
System INDF1 As Byte Volatile Absolute $0FE7
System WREG As Byte Volatile Absolute $0FE8
System FSR0L As Byte Volatile Absolute $0FE9
System FSR0H As Byte Volatile Absolute $0FEA
System PLUSW0 As Byte Volatile Absolute $0FEB
System PREINC0 As Byte Volatile Absolute $0FEC
System POSTDEC0 As Byte Volatile Absolute $0FED
System POSTINC0 As Byte Volatile Absolute $0FEE
System INDF0 As Byte Volatile Absolute $0FEF
System INTCON3 As Byte Volatile Absolute $0FF0
System INTCON2 As Byte Volatile Absolute $0FF1
System INTCON As Byte Volatile Absolute $0FF2
System PROD As Byte Volatile Absolute $0FF3
System PRODL As Byte Volatile Absolute $0FF3
System PRODH As Byte Volatile Absolute $0FF4
System TABLAT As Byte Volatile Absolute $0FF5
System TBLPTR As Byte Volatile Absolute $0FF6
System TBLPTRL As Byte Volatile Absolute $0FF6
System TBLPTRH As Byte Volatile Absolute $0FF7
System TBLPTRU As Byte Volatile Absolute $0FF8
System PC As Byte Volatile Absolute $0FF9
System PCL As Byte Volatile Absolute $0FF9
System PCLATH As Byte Volatile Absolute $0FFA
System PCLATU As Byte Volatile Absolute $0FFB
System STKPTR As Byte Volatile Absolute $0FFC
System TOS As Byte Volatile Absolute $0FFD
System TOSL As Byte Volatile Absolute $0FFD
System TOSH As Byte Volatile Absolute $0FFE
System TOSU As Byte Volatile Absolute $0FFF

' register bits
Public Dim ANSA0 As ANSELA.0
Public Dim ANSA1 As ANSELA.1
Public Dim ANSA2 As ANSELA.2
Public Dim ANSA3 As ANSELA.3
Public Dim ANSA5 As ANSELA.5
Public Dim ANSB0 As ANSELB.0
Public Dim ANSB1 As ANSELB.1
Public Dim ANSB2 As ANSELB.2
Public Dim ANSB3 As ANSELB.3
Public Dim ANSB4 As ANSELB.4
Public Dim ANSB5 As ANSELB.5
Public Dim ANSC2 As ANSELC.2
Public Dim ANSC3 As ANSELC.3
Public Dim ANSC4 As ANSELC.4
Public Dim ANSC5 As ANSELC.5
Public Dim ANSC6 As ANSELC.6
Public Dim ANSC7 As ANSELC.7
Public Dim ANSD0 As ANSELD.0
Public Dim ANSD1 As ANSELD.1
Public Dim ANSD2 As ANSELD.2
Public Dim ANSD3 As ANSELD.3
Public Dim ANSD4 As ANSELD.4
Public Dim ANSD5 As ANSELD.5
Public Dim ANSD6 As ANSELD.6
Public Dim ANSD7 As ANSELD.7
Public Dim ANSE0 As ANSELE.0
Public Dim ANSE1 As ANSELE.1
Public Dim ANSE2 As ANSELE.2
Public Dim ADCMD As PMD2.0
Public Dim CMP1MD As PMD2.1
Public Dim CMP2MD As PMD2.2
Public Dim CTMUMD As PMD2.3
Public Dim CCP1MD As PMD1.0
Public Dim CCP2MD As PMD1.1
Public Dim CCP3MD As PMD1.2
Public Dim CCP4MD As PMD1.3
Public Dim CCP5MD As PMD1.4
Public Dim MSSP1MD As PMD1.6
Public Dim MSSP2MD As PMD1.7
Public Dim TMR1MD As PMD0.0
Public Dim TMR2MD As PMD0.1
Public Dim TMR3MD As PMD0.2
Public Dim TMR4MD As PMD0.3
Public Dim TMR5MD As PMD0.4
Public Dim TMR6MD As PMD0.5
Public Dim UART1MD As PMD0.6
Public Dim UART2MD As PMD0.7
Public Dim DACR0 As DACCON1.0
Public Dim DACR1 As DACCON1.1
Public Dim DACR2 As DACCON1.2
Public Dim DACR3 As DACCON1.3
Public Dim DACR4 As DACCON1.4
Public Dim DACNSS As DACCON0.0
Public Dim DACOE As DACCON0.5
Public Dim DACLPS As DACCON0.6
Public Dim DACEN As DACCON0.7
Public Dim DACPSS0 As DACCON0.2
Public Dim DACPSS1 As DACCON0.3
Public Dim FVRST As FVRCON.6
Public Dim FVREN As FVRCON.7
Public Dim FVRS0 As FVRCON.4
Public Dim FVRS1 As FVRCON.5
Public Dim IRNG0 As CTMUICON.0
Public Dim IRNG1 As CTMUICON.1
Public Dim ITRIM0 As CTMUICON.2
Public Dim ITRIM1 As CTMUICON.3
Public Dim ITRIM2 As CTMUICON.4
Public Dim ITRIM3 As CTMUICON.5
Public Dim ITRIM4 As CTMUICON.6
Public Dim ITRIM5 As CTMUICON.7
Public Dim EDG1STAT As CTMUCON1.0
Public Dim EDG2STAT As CTMUCON1.1
Public Dim EDG1POL As CTMUCON1.4
Public Dim EDG2POL As CTMUCON1.7
Public Dim EDG1SEL0 As CTMUCON1.2
Public Dim EDG1SEL1 As CTMUCON1.3
Public Dim EDG2SEL0 As CTMUCON1.5
Public Dim EDG2SEL1 As CTMUCON1.6
Public Dim CTTRIG As CTMUCON0.0
Public Dim IDISSEN As CTMUCON0.1
Public Dim EDGSEQEN As CTMUCON0.2
Public Dim EDGEN As CTMUCON0.3
Public Dim TGEN As CTMUCON0.4
Public Dim CTMUSIDL As CTMUCON0.5
Public Dim CTMUEN As CTMUCON0.7
Public Dim SRRC1E As SRCON1.0
Public Dim SRRC2E As SRCON1.1
Public Dim SRRCKE As SRCON1.2
Public Dim SRRPE As SRCON1.3
Public Dim SRSC1E As SRCON1.4
Public Dim SRSC2E As SRCON1.5
Public Dim SRSCKE As SRCON1.6
Public Dim SRSPE As SRCON1.7
Public Dim SRPR As SRCON0.0
Public Dim SRPS As SRCON0.1
Public Dim SRNQEN As SRCON0.2
Public Dim SRQEN As SRCON0.3
Public Dim SRLEN As SRCON0.7
Public Dim SRCLK0 As SRCON0.4
Public Dim SRCLK1 As SRCON0.5
Public Dim SRCLK2 As SRCON0.6
Public Dim C4TSEL0 As CCPTMRS1.0
Public Dim C4TSEL1 As CCPTMRS1.1
Public Dim C5TSEL0 As CCPTMRS1.2
Public Dim C5TSEL1 As CCPTMRS1.3
Public Dim C1TSEL0 As CCPTMRS0.0
Public Dim C1TSEL1 As CCPTMRS0.1
Public Dim C2TSEL0 As CCPTMRS0.3
Public Dim C2TSEL1 As CCPTMRS0.4
Public Dim C3TSEL0 As CCPTMRS0.6
Public Dim C3TSEL1 As CCPTMRS0.7
Public Dim TMR6ON As T6CON.2
Public Dim T6CKPS0 As T6CON.0
Public Dim T6CKPS1 As T6CON.1
Public Dim T6OUTPS0 As T6CON.3
Public Dim T6OUTPS1 As T6CON.4
Public Dim T6OUTPS2 As T6CON.5
Public Dim T6OUTPS3 As T6CON.6
Public Dim T5GVAL As T5GCON.2
Public Dim T5GGO_NOT_DONE As T5GCON.3
Public Dim T5GSPM As T5GCON.4
Public Dim T5GTM As T5GCON.5
Public Dim T5GPOL As T5GCON.6
Public Dim TMR5GE As T5GCON.7
Public Dim T5GSS0 As T5GCON.0
Public Dim T5GSS1 As T5GCON.1
Public Dim T5GGO As T5GCON.3
Public Dim T5G_DONE As T5GCON.3
Public Dim TMR5ON As T5CON.0
Public Dim T5RD16 As T5CON.1
Public Dim NOT_T5SYNC As T5CON.2
Public Dim T5SOSCEN As T5CON.3
Public Dim T5SYNC As T5CON.2
Public Dim T5CKPS0 As T5CON.4
Public Dim T5CKPS1 As T5CON.5
Public Dim TMR5CS0 As T5CON.6
Public Dim TMR5CS1 As T5CON.7
Public Dim TMR4ON As T4CON.2
Public Dim T4CKPS0 As T4CON.0
Public Dim T4CKPS1 As T4CON.1
Public Dim T4OUTPS0 As T4CON.3
Public Dim T4OUTPS1 As T4CON.4
Public Dim T4OUTPS2 As T4CON.5
Public Dim T4OUTPS3 As T4CON.6
Public Dim CCP5M0 As CCP5CON.0
Public Dim CCP5M1 As CCP5CON.1
Public Dim CCP5M2 As CCP5CON.2
Public Dim CCP5M3 As CCP5CON.3
Public Dim DC5B0 As CCP5CON.4
Public Dim DC5B1 As CCP5CON.5
Public Dim CCP4M0 As CCP4CON.0
Public Dim CCP4M1 As CCP4CON.1
Public Dim CCP4M2 As CCP4CON.2
Public Dim CCP4M3 As CCP4CON.3
Public Dim DC4B0 As CCP4CON.4
Public Dim DC4B1 As CCP4CON.5
Public Dim STR3A As PSTR3CON.0
Public Dim STR3B As PSTR3CON.1
Public Dim STR3C As PSTR3CON.2
Public Dim STR3D As PSTR3CON.3
Public Dim STR3SYNC As PSTR3CON.4
Public Dim CCP3ASE As CCP3AS.7
Public Dim P3SSBD0 As CCP3AS.0
Public Dim P3SSBD1 As CCP3AS.1
Public Dim P3SSAC0 As CCP3AS.2
Public Dim P3SSAC1 As CCP3AS.3
Public Dim CCP3AS0 As CCP3AS.4
Public Dim CCP3AS1 As CCP3AS.5
Public Dim CCP3AS2 As CCP3AS.6
Public Dim PSS3BD0 As CCP3AS.0
Public Dim PSS3BD1 As CCP3AS.1
Public Dim PSS3AC0 As CCP3AS.2
Public Dim PSS3AC1 As CCP3AS.3
Public Dim P3RSEN As PWM3CON.7
Public Dim P3DC0 As PWM3CON.0
Public Dim P3DC1 As PWM3CON.1
Public Dim P3DC2 As PWM3CON.2
Public Dim P3DC3 As PWM3CON.3
Public Dim P3DC4 As PWM3CON.4
Public Dim P3DC5 As PWM3CON.5
Public Dim P3DC6 As PWM3CON.6
Public Dim CCP3M0 As CCP3CON.0
Public Dim CCP3M1 As CCP3CON.1
Public Dim CCP3M2 As CCP3CON.2
Public Dim CCP3M3 As CCP3CON.3
Public Dim DC3B0 As CCP3CON.4
Public Dim DC3B1 As CCP3CON.5
Public Dim P3M0 As CCP3CON.6
Public Dim P3M1 As CCP3CON.7
Public Dim SLRA As SLRCON.0
Public Dim SLRB As SLRCON.1
Public Dim SLRC As SLRCON.2
Public Dim SLRD As SLRCON.3
Public Dim SLRE As SLRCON.4
Public Dim WPUB0 As WPUB.0
Public Dim WPUB1 As WPUB.1
Public Dim WPUB2 As WPUB.2
Public Dim WPUB3 As WPUB.3
Public Dim WPUB4 As WPUB.4
Public Dim WPUB5 As WPUB.5
Public Dim WPUB6 As WPUB.6
Public Dim WPUB7 As WPUB.7
Public Dim IOCB4 As IOCB.4
Public Dim IOCB5 As IOCB.5
Public Dim IOCB6 As IOCB.6
Public Dim IOCB7 As IOCB.7
Public Dim STR2A As PSTR2CON.0
Public Dim STR2B As PSTR2CON.1
Public Dim STR2C As PSTR2CON.2
Public Dim STR2D As PSTR2CON.3
Public Dim STR2SYNC As PSTR2CON.4
Public Dim CCP2ASE As CCP2AS.7
Public Dim P2SSBD0 As CCP2AS.0
Public Dim P2SSBD1 As CCP2AS.1
Public Dim P2SSAC0 As CCP2AS.2
Public Dim P2SSAC1 As CCP2AS.3
Public Dim CCP2AS0 As CCP2AS.4
Public Dim CCP2AS1 As CCP2AS.5
Public Dim CCP2AS2 As CCP2AS.6
Public Dim PSS2BD0 As CCP2AS.0
Public Dim PSS2BD1 As CCP2AS.1
Public Dim PSS2AC0 As CCP2AS.2
Public Dim PSS2AC1 As CCP2AS.3
Public Dim P2RSEN As PWM2CON.7
Public Dim P2DC0 As PWM2CON.0
Public Dim P2DC1 As PWM2CON.1
Public Dim P2DC2 As PWM2CON.2
Public Dim P2DC3 As PWM2CON.3
Public Dim P2DC4 As PWM2CON.4
Public Dim P2DC5 As PWM2CON.5
Public Dim P2DC6 As PWM2CON.6
Public Dim CCP2M0 As CCP2CON.0
Public Dim CCP2M1 As CCP2CON.1
Public Dim CCP2M2 As CCP2CON.2
Public Dim CCP2M3 As CCP2CON.3
Public Dim DC2B0 As CCP2CON.4
Public Dim DC2B1 As CCP2CON.5
Public Dim P2M0 As CCP2CON.6
Public Dim P2M1 As CCP2CON.7
Public Dim RX9D2 As RC2STA.0
Public Dim OERR2 As RC2STA.1
Public Dim FERR2 As RC2STA.2
Public Dim ADDEN2 As RC2STA.3
Public Dim CREN2 As RC2STA.4
Public Dim SREN2 As RC2STA.5
Public Dim RX92 As RC2STA.6
Public Dim SPEN2 As RC2STA.7
Public Dim TX9D2 As TX2STA.0
Public Dim TRMT2 As TX2STA.1
Public Dim BRGH2 As TX2STA.2
Public Dim SENDB2 As TX2STA.3
Public Dim SYNC2 As TX2STA.4
Public Dim TXEN2 As TX2STA.5
Public Dim TX92 As TX2STA.6
Public Dim CSRC2 As TX2STA.7
Public Dim C2SYNC As CM12CON.0
Public Dim C1SYNC As CM12CON.1
Public Dim C2HYS As CM12CON.2
Public Dim C1HYS As CM12CON.3
Public Dim C2RSEL As CM12CON.4
Public Dim C1RSEL As CM12CON.5
Public Dim MC2OUT As CM12CON.6
Public Dim MC1OUT As CM12CON.7
Public Dim C2R As CM2CON.2
Public Dim C2SP As CM2CON.3
Public Dim C2POL As CM2CON.4
Public Dim C2OE As CM2CON.5
Public Dim C2OUT_CM2CON As CM2CON.6
Public Dim C2ON As CM2CON.7
Public Dim C2CH0 As CM2CON.0
Public Dim C2CH1 As CM2CON.1
Public Dim C2OUT_CM2CON0 As CM2CON0.6
Public Dim C1R As CM1CON.2
Public Dim C1SP As CM1CON.3
Public Dim C1POL As CM1CON.4
Public Dim C1OE As CM1CON.5
Public Dim C1OUT_CM1CON As CM1CON.6
Public Dim C1ON As CM1CON.7
Public Dim C1CH0 As CM1CON.0
Public Dim C1CH1 As CM1CON.1
Public Dim C1OUT_CM1CON0 As CM1CON0.6
Public Dim CCP3IE As PIE4.0
Public Dim CCP4IE As PIE4.1
Public Dim CCP5IE As PIE4.2
Public Dim CCP3IF As PIR4.0
Public Dim CCP4IF As PIR4.1
Public Dim CCP5IF As PIR4.2
Public Dim CCP3IP As IPR4.0
Public Dim CCP4IP As IPR4.1
Public Dim CCP5IP As IPR4.2
Public Dim TMR4IE As PIE5.0
Public Dim TMR5IE As PIE5.1
Public Dim TMR6IE As PIE5.2
Public Dim TMR4IF As PIR5.0
Public Dim TMR5IF As PIR5.1
Public Dim TMR6IF As PIR5.2
Public Dim TMR4IP As IPR5.0
Public Dim TMR5IP As IPR5.1
Public Dim TMR6IP As IPR5.2
Public Dim RA0 As PORTA.0
Public Dim RA1 As PORTA.1
Public Dim RA2 As PORTA.2
Public Dim RA3 As PORTA.3
Public Dim RA4 As PORTA.4
Public Dim RA5 As PORTA.5
Public Dim RA6 As PORTA.6
Public Dim RA7 As PORTA.7
Public Dim AN0 As PORTA.0
Public Dim AN1 As PORTA.1
Public Dim AN2 As PORTA.2
Public Dim AN3 As PORTA.3
Public Dim AN4 As PORTA.5
Public Dim C12IN0M As PORTA.0
Public Dim C12IN1M As PORTA.1
Public Dim C2INP As PORTA.2
Public Dim C1INP As PORTA.3
Public Dim C1OUT_PORTA As PORTA.4
Public Dim C2OUT_PORTA As PORTA.5
Public Dim C12IN0N As PORTA.0
Public Dim C12IN1N As PORTA.1
Public Dim VREFM As PORTA.2
Public Dim VREFP As PORTA.3
Public Dim T0CKI As PORTA.4
Public Dim SS As PORTA.5
Public Dim VREFN As PORTA.2
Public Dim SRQ As PORTA.4
Public Dim NOT_SS As PORTA.5
Public Dim CVREF As PORTA.2
Public Dim LVDIN As PORTA.5
Public Dim DACOUT As PORTA.2
Public Dim HLVDIN As PORTA.5
Public Dim SS1 As PORTA.5
Public Dim NOT_SS1 As PORTA.5
Public Dim SRNQ As PORTA.5
Public Dim RB0 As PORTB.0
Public Dim RB1 As PORTB.1
Public Dim RB2 As PORTB.2
Public Dim RB3 As PORTB.3
Public Dim RB4 As PORTB.4
Public Dim RB5 As PORTB.5
Public Dim RB6 As PORTB.6
Public Dim RB7 As PORTB.7
Public Dim INT0 As PORTB.0
Public Dim INT1 As PORTB.1
Public Dim INT2 As PORTB.2
Public Dim CCP2_PORTB As PORTB.3
Public Dim KBI0 As PORTB.4
Public Dim KBI1 As PORTB.5
Public Dim KBI2 As PORTB.6
Public Dim KBI3 As PORTB.7
Public Dim AN12 As PORTB.0
Public Dim AN10 As PORTB.1
Public Dim AN8 As PORTB.2
Public Dim AN9 As PORTB.3
Public Dim AN11 As PORTB.4
Public Dim AN13 As PORTB.5
Public Dim PGC As PORTB.6
Public Dim PGD As PORTB.7
Public Dim FLT0 As PORTB.0
Public Dim C12IN3M As PORTB.1
Public Dim C12IN2M As PORTB.3
Public Dim T5G As PORTB.4
Public Dim T1G As PORTB.5
Public Dim SRI As PORTB.0
Public Dim C12IN3N As PORTB.1
Public Dim C12IN2N As PORTB.3
Public Dim CCP3_PORTB As PORTB.5
Public Dim CTED1 As PORTB.2
Public Dim CTED2 As PORTB.3
Public Dim T3CKI_PORTB As PORTB.5
Public Dim P2A_PORTB As PORTB.3
Public Dim P3A_PORTB As PORTB.5
Public Dim RC0 As PORTC.0
Public Dim RC1 As PORTC.1
Public Dim RC2 As PORTC.2
Public Dim RC3 As PORTC.3
Public Dim RC4 As PORTC.4
Public Dim RC5 As PORTC.5
Public Dim RC6 As PORTC.6
Public Dim RC7 As PORTC.7
Public Dim T1OSO As PORTC.0
Public Dim T1OSI As PORTC.1
Public Dim T5CKI As PORTC.2
Public Dim SCK As PORTC.3
Public Dim SDI As PORTC.4
Public Dim SDO As PORTC.5
Public Dim TX As PORTC.6
Public Dim RX As PORTC.7
Public Dim P2B_PORTC As PORTC.0
Public Dim P2A_PORTC As PORTC.1
Public Dim P1A As PORTC.2
Public Dim SCL As PORTC.3
Public Dim SDA As PORTC.4
Public Dim CK As PORTC.6
Public Dim T1CKI As PORTC.0
Public Dim CCP2_PORTC As PORTC.1
Public Dim CCP1 As PORTC.2
Public Dim SCK1 As PORTC.3
Public Dim SDI1 As PORTC.4
Public Dim SDO1 As PORTC.5
Public Dim TX1 As PORTC.6
Public Dim RX1 As PORTC.7
Public Dim T3CKI_PORTC As PORTC.0
Public Dim CTPLS As PORTC.2
Public Dim SCL1 As PORTC.3
Public Dim SDA1 As PORTC.4
Public Dim CK1 As PORTC.6
Public Dim DT1 As PORTC.7
Public Dim T3G As PORTC.0
Public Dim AN14 As PORTC.2
Public Dim AN15 As PORTC.3
Public Dim AN16 As PORTC.4
Public Dim AN17 As PORTC.5
Public Dim AN18 As PORTC.6
Public Dim AN19 As PORTC.7
Public Dim RD0 As PORTD.0
Public Dim RD1 As PORTD.1
Public Dim RD2 As PORTD.2
Public Dim RD3 As PORTD.3
Public Dim RD4 As PORTD.4
Public Dim RD5 As PORTD.5
Public Dim RD6 As PORTD.6
Public Dim RD7 As PORTD.7
Public Dim P2B_PORTD As PORTD.2
Public Dim P2C As PORTD.3
Public Dim P2D As PORTD.4
Public Dim P1B As PORTD.5
Public Dim P1C As PORTD.6
Public Dim P1D As PORTD.7
Public Dim CCP4 As PORTD.1
Public Dim TX2 As PORTD.6
Public Dim RX2 As PORTD.7
Public Dim SCK2 As PORTD.0
Public Dim SDI2 As PORTD.1
Public Dim NOT_SS2 As PORTD.3
Public Dim SDO2 As PORTD.4
Public Dim CK2 As PORTD.6
Public Dim DT2 As PORTD.7
Public Dim SCL2 As PORTD.0
Public Dim SDA2 As PORTD.1
Public Dim SS2 As PORTD.3
Public Dim AN20 As PORTD.0
Public Dim AN21 As PORTD.1
Public Dim AN22 As PORTD.2
Public Dim AN23 As PORTD.3
Public Dim AN24 As PORTD.4
Public Dim AN25 As PORTD.5
Public Dim AN26 As PORTD.6
Public Dim AN27 As PORTD.7
Public Dim RE0 As PORTE.0
Public Dim RE1 As PORTE.1
Public Dim RE2 As PORTE.2
Public Dim RE3 As PORTE.3
Public Dim AN5 As PORTE.0
Public Dim AN6 As PORTE.1
Public Dim AN7 As PORTE.2
Public Dim MCLR As PORTE.3
Public Dim P3A_PORTE As PORTE.0
Public Dim P3B As PORTE.1
Public Dim CCP5 As PORTE.2
Public Dim NOT_MCLR As PORTE.3
Public Dim CCP3_PORTE As PORTE.0
Public Dim VPP As PORTE.3
Public Dim LATA0 As LATA.0
Public Dim LATA1 As LATA.1
Public Dim LATA2 As LATA.2
Public Dim LATA3 As LATA.3
Public Dim LATA4 As LATA.4
Public Dim LATA5 As LATA.5
Public Dim LATA6 As LATA.6
Public Dim LATA7 As LATA.7
Public Dim LATB0 As LATB.0
Public Dim LATB1 As LATB.1
Public Dim LATB2 As LATB.2
Public Dim LATB3 As LATB.3
Public Dim LATB4 As LATB.4
Public Dim LATB5 As LATB.5
Public Dim LATB6 As LATB.6
Public Dim LATB7 As LATB.7
Public Dim LATC0 As LATC.0
Public Dim LATC1 As LATC.1
Public Dim LATC2 As LATC.2
Public Dim LATC3 As LATC.3
Public Dim LATC4 As LATC.4
Public Dim LATC5 As LATC.5
Public Dim LATC6 As LATC.6
Public Dim LATC7 As LATC.7
Public Dim LATD0 As LATD.0
Public Dim LATD1 As LATD.1
Public Dim LATD2 As LATD.2
Public Dim LATD3 As LATD.3
Public Dim LATD4 As LATD.4
Public Dim LATD5 As LATD.5
Public Dim LATD6 As LATD.6
Public Dim LATD7 As LATD.7
Public Dim LATE0 As LATE.0
Public Dim LATE1 As LATE.1
Public Dim LATE2 As LATE.2
Public Dim TRISA0 As TRISA.0
Public Dim TRISA1 As TRISA.1
Public Dim TRISA2 As TRISA.2
Public Dim TRISA3 As TRISA.3
Public Dim TRISA4 As TRISA.4
Public Dim TRISA5 As TRISA.5
Public Dim TRISA6 As TRISA.6
Public Dim TRISA7 As TRISA.7
Public Dim TRISB0 As TRISB.0
Public Dim TRISB1 As TRISB.1
Public Dim TRISB2 As TRISB.2
Public Dim TRISB3 As TRISB.3
Public Dim TRISB4 As TRISB.4
Public Dim TRISB5 As TRISB.5
Public Dim TRISB6 As TRISB.6
Public Dim TRISB7 As TRISB.7
Public Dim TRISC0 As TRISC.0
Public Dim TRISC1 As TRISC.1
Public Dim TRISC2 As TRISC.2
Public Dim TRISC3 As TRISC.3
Public Dim TRISC4 As TRISC.4
Public Dim TRISC5 As TRISC.5
Public Dim TRISC6 As TRISC.6
Public Dim TRISC7 As TRISC.7
Public Dim TRISD0 As TRISD.0
Public Dim TRISD1 As TRISD.1
Public Dim TRISD2 As TRISD.2
Public Dim TRISD3 As TRISD.3
Public Dim TRISD4 As TRISD.4
Public Dim TRISD5 As TRISD.5
Public Dim TRISD6 As TRISD.6
Public Dim TRISD7 As TRISD.7
Public Dim WPUE3 As DDRE.7
Public Dim TRISE0 As TRISE.0
Public Dim TRISE1 As TRISE.1
Public Dim TRISE2 As TRISE.2
Public Dim PLLEN As OSCTUNE.6
Public Dim INTSRC As OSCTUNE.7
Public Dim TUN0 As OSCTUNE.0
Public Dim TUN1 As OSCTUNE.1
Public Dim TUN2 As OSCTUNE.2
Public Dim TUN3 As OSCTUNE.3
Public Dim TUN4 As OSCTUNE.4
Public Dim TUN5 As OSCTUNE.5
Public Dim HLVDEN As HLVDCON.4
Public Dim IRVST As HLVDCON.5
Public Dim BGVST As HLVDCON.6
Public Dim VDIRMAG As HLVDCON.7
Public Dim HLVDL0 As HLVDCON.0
Public Dim HLVDL1 As HLVDCON.1
Public Dim HLVDL2 As HLVDCON.2
Public Dim HLVDL3 As HLVDCON.3
Public Dim LVDL0 As HLVDCON.0
Public Dim LVDL1 As HLVDCON.1
Public Dim LVDL2 As HLVDCON.2
Public Dim LVDL3 As HLVDCON.3
Public Dim LVDEN As HLVDCON.4
Public Dim IVRST As HLVDCON.5
Public Dim LVV0 As HLVDCON.0
Public Dim LVV1 As HLVDCON.1
Public Dim LVV2 As HLVDCON.2
Public Dim LVV3 As HLVDCON.3
Public Dim BGST As HLVDCON.5
Public Dim TMR1IE As PIE1.0
Public Dim TMR2IE As PIE1.1
Public Dim CCP1IE As PIE1.2
Public Dim SSP1IE As PIE1.3
Public Dim TX1IE As PIE1.4
Public Dim RC1IE As PIE1.5
Public Dim ADIE As PIE1.6
Public Dim SSPIE As PIE1.3
Public Dim TXIE As PIE1.4
Public Dim RCIE As PIE1.5
Public Dim TMR1IF As PIR1.0
Public Dim TMR2IF As PIR1.1
Public Dim CCP1IF As PIR1.2
Public Dim SSP1IF As PIR1.3
Public Dim TX1IF As PIR1.4
Public Dim RC1IF As PIR1.5
Public Dim ADIF As PIR1.6
Public Dim SSPIF As PIR1.3
Public Dim TXIF As PIR1.4
Public Dim RCIF As PIR1.5
Public Dim TMR1IP As IPR1.0
Public Dim TMR2IP As IPR1.1
Public Dim CCP1IP As IPR1.2
Public Dim SSP1IP As IPR1.3
Public Dim TX1IP As IPR1.4
Public Dim RC1IP As IPR1.5
Public Dim ADIP As IPR1.6
Public Dim SSPIP As IPR1.3
Public Dim TXIP As IPR1.4
Public Dim RCIP As IPR1.5
Public Dim CCP2IE As PIE2.0
Public Dim TMR3IE As PIE2.1
Public Dim HLVDIE As PIE2.2
Public Dim BCL1IE As PIE2.3
Public Dim EEIE As PIE2.4
Public Dim C2IE As PIE2.5
Public Dim C1IE As PIE2.6
Public Dim OSCFIE As PIE2.7
Public Dim LVDIE As PIE2.2
Public Dim BCLIE As PIE2.3
Public Dim CCP2IF As PIR2.0
Public Dim TMR3IF As PIR2.1
Public Dim HLVDIF As PIR2.2
Public Dim BCL1IF As PIR2.3
Public Dim EEIF As PIR2.4
Public Dim C2IF As PIR2.5
Public Dim C1IF As PIR2.6
Public Dim OSCFIF As PIR2.7
Public Dim LVDIF As PIR2.2
Public Dim BCLIF As PIR2.3
Public Dim CCP2IP As IPR2.0
Public Dim TMR3IP As IPR2.1
Public Dim HLVDIP As IPR2.2
Public Dim BCL1IP As IPR2.3
Public Dim EEIP As IPR2.4
Public Dim C2IP As IPR2.5
Public Dim C1IP As IPR2.6
Public Dim OSCFIP As IPR2.7
Public Dim LVDIP As IPR2.2
Public Dim BCLIP As IPR2.3
Public Dim TMR1GIE As PIE3.0
Public Dim TMR3GIE As PIE3.1
Public Dim TMR5GIE As PIE3.2
Public Dim CTMUIE As PIE3.3
Public Dim TX2IE As PIE3.4
Public Dim RC2IE As PIE3.5
Public Dim BCL2IE As PIE3.6
Public Dim SSP2IE As PIE3.7
Public Dim TMR1GIF As PIR3.0
Public Dim TMR3GIF As PIR3.1
Public Dim TMR5GIF As PIR3.2
Public Dim CTMUIF As PIR3.3
Public Dim TX2IF As PIR3.4
Public Dim RC2IF As PIR3.5
Public Dim BCL2IF As PIR3.6
Public Dim SSP2IF As PIR3.7
Public Dim TMR1GIP As IPR3.0
Public Dim TMR3GIP As IPR3.1
Public Dim TMR5GIP As IPR3.2
Public Dim CTMUIP As IPR3.3
Public Dim TX2IP As IPR3.4
Public Dim RC2IP As IPR3.5
Public Dim BCL2IP As IPR3.6
Public Dim SSP2IP As IPR3.7
Public Dim RD As EECON1.0
Public Dim WR As EECON1.1
Public Dim WREN As EECON1.2
Public Dim WRERR As EECON1.3
Public Dim FREE As EECON1.4
Public Dim CFGS As EECON1.6
Public Dim EEPGD As EECON1.7
Public Dim EEADR0 As EEADR.0
Public Dim EEADR1 As EEADR.1
Public Dim EEADR2 As EEADR.2
Public Dim EEADR3 As EEADR.3
Public Dim EEADR4 As EEADR.4
Public Dim EEADR5 As EEADR.5
Public Dim EEADR6 As EEADR.6
Public Dim EEADR7 As EEADR.7
Public Dim EEADR8 As EEADRH.0
Public Dim EEADR9 As EEADRH.1
Public Dim RX9D1 As RC1STA.0
Public Dim OERR1 As RC1STA.1
Public Dim FERR1 As RC1STA.2
Public Dim ADDEN1 As RC1STA.3
Public Dim CREN1 As RC1STA.4
Public Dim SREN1 As RC1STA.5
Public Dim RX91 As RC1STA.6
Public Dim SPEN1 As RC1STA.7
Public Dim TX9D1 As TX1STA.0
Public Dim TRMT1 As TX1STA.1
Public Dim BRGH1 As TX1STA.2
Public Dim SENDB1 As TX1STA.3
Public Dim SYNC1 As TX1STA.4
Public Dim TXEN1 As TX1STA.5
Public Dim TX91 As TX1STA.6
Public Dim CSRC1 As TX1STA.7
Public Dim TMR3ON As T3CON.0
Public Dim T3RD16 As T3CON.1
Public Dim NOT_T3SYNC As T3CON.2
Public Dim T3SOSCEN As T3CON.3
Public Dim T3OSCEN As T3CON.3
Public Dim T3CKPS0 As T3CON.4
Public Dim T3CKPS1 As T3CON.5
Public Dim TMR3CS0 As T3CON.6
Public Dim TMR3CS1 As T3CON.7
Public Dim T3GVAL As T3GCON.2
Public Dim T3GGO_NOT_DONE As T3GCON.3
Public Dim T3GSPM As T3GCON.4
Public Dim T3GTM As T3GCON.5
Public Dim T3GPOL As T3GCON.6
Public Dim TMR3GE As T3GCON.7
Public Dim T3GSS0 As T3GCON.0
Public Dim T3GSS1 As T3GCON.1
Public Dim T3G_DONE As T3GCON.3
Public Dim T3GGO As T3GCON.3
Public Dim CCP1ASE As ECCP1AS.7
Public Dim P1SSBD0 As ECCP1AS.0
Public Dim P1SSBD1 As ECCP1AS.1
Public Dim P1SSAC0 As ECCP1AS.2
Public Dim P1SSAC1 As ECCP1AS.3
Public Dim CCP1AS0 As ECCP1AS.4
Public Dim CCP1AS1 As ECCP1AS.5
Public Dim CCP1AS2 As ECCP1AS.6
Public Dim PSS1BD0 As ECCP1AS.0
Public Dim PSS1BD1 As ECCP1AS.1
Public Dim PSS1AC0 As ECCP1AS.2
Public Dim PSS1AC1 As ECCP1AS.3
Public Dim PSSBD0 As ECCP1AS.0
Public Dim PSSBD1 As ECCP1AS.1
Public Dim PSSAC0 As ECCP1AS.2
Public Dim PSSAC1 As ECCP1AS.3
Public Dim ECCPASE As ECCPAS.7
Public Dim ECCPAS0 As ECCPAS.4
Public Dim ECCPAS1 As ECCPAS.5
Public Dim ECCPAS2 As ECCPAS.6
Public Dim P1RSEN As PWM1CON.7
Public Dim P1DC0 As PWM1CON.0
Public Dim P1DC1 As PWM1CON.1
Public Dim P1DC2 As PWM1CON.2
Public Dim P1DC3 As PWM1CON.3
Public Dim P1DC4 As PWM1CON.4
Public Dim P1DC5 As PWM1CON.5
Public Dim P1DC6 As PWM1CON.6
Public Dim PRSEN As PWM1CON.7
Public Dim PDC0 As PWM1CON.0
Public Dim PDC1 As PWM1CON.1
Public Dim PDC2 As PWM1CON.2
Public Dim PDC3 As PWM1CON.3
Public Dim PDC4 As PWM1CON.4
Public Dim PDC5 As PWM1CON.5
Public Dim PDC6 As PWM1CON.6
Public Dim STR1A As PSTR1CON.0
Public Dim STR1B As PSTR1CON.1
Public Dim STR1C As PSTR1CON.2
Public Dim STR1D As PSTR1CON.3
Public Dim STR1SYNC As PSTR1CON.4
Public Dim TMR2ON As T2CON.2
Public Dim T2CKPS0 As T2CON.0
Public Dim T2CKPS1 As T2CON.1
Public Dim T2OUTPS0 As T2CON.3
Public Dim T2OUTPS1 As T2CON.4
Public Dim T2OUTPS2 As T2CON.5
Public Dim T2OUTPS3 As T2CON.6
Public Dim CCP1M0 As CCP1CON.0
Public Dim CCP1M1 As CCP1CON.1
Public Dim CCP1M2 As CCP1CON.2
Public Dim CCP1M3 As CCP1CON.3
Public Dim DC1B0 As CCP1CON.4
Public Dim DC1B1 As CCP1CON.5
Public Dim P1M0 As CCP1CON.6
Public Dim P1M1 As CCP1CON.7
Public Dim ADFM As ADCON2.7
Public Dim ADCS0 As ADCON2.0
Public Dim ADCS1 As ADCON2.1
Public Dim ADCS2 As ADCON2.2
Public Dim ACQT0 As ADCON2.3
Public Dim ACQT1 As ADCON2.4
Public Dim ACQT2 As ADCON2.5
Public Dim TRIGSEL As ADCON1.7
Public Dim NVCFG0 As ADCON1.0
Public Dim NVCFG1 As ADCON1.1
Public Dim PVCFG0 As ADCON1.2
Public Dim PVCFG1 As ADCON1.3
Public Dim ADON As ADCON0.0
Public Dim GO_NOT_DONE As ADCON0.1
Public Dim GO As ADCON0.1
Public Dim CHS0 As ADCON0.2
Public Dim CHS1 As ADCON0.3
Public Dim CHS2 As ADCON0.4
Public Dim CHS3 As ADCON0.5
Public Dim CHS4 As ADCON0.6
Public Dim DONE As ADCON0.1
Public Dim NOT_DONE As ADCON0.1
Public Dim GO_DONE As ADCON0.1
Public Dim T1GVAL As T1GCON.2
Public Dim T1GGO_NOT_DONE As T1GCON.3
Public Dim T1GSPM As T1GCON.4
Public Dim T1GTM As T1GCON.5
Public Dim T1GPOL As T1GCON.6
Public Dim TMR1GE As T1GCON.7
Public Dim T1GSS0 As T1GCON.0
Public Dim T1GSS1 As T1GCON.1
Public Dim T1G_DONE As T1GCON.3
Public Dim T1GGO As T1GCON.3
Public Dim TMR1ON As T1CON.0
Public Dim T1RD16 As T1CON.1
Public Dim NOT_T1SYNC As T1CON.2
Public Dim T1SOSCEN As T1CON.3
Public Dim RD16 As T1CON.1
Public Dim T1SYNC As T1CON.2
Public Dim T1OSCEN As T1CON.3
Public Dim T1CKPS0 As T1CON.4
Public Dim T1CKPS1 As T1CON.5
Public Dim TMR1CS0 As T1CON.6
Public Dim TMR1CS1 As T1CON.7
Public Dim NOT_BOR As RCON.0
Public Dim NOT_POR As RCON.1
Public Dim NOT_PD As RCON.2
Public Dim NOT_TO As RCON.3
Public Dim NOT_RI As RCON.4
Public Dim SBOREN As RCON.6
Public Dim IPEN As RCON.7
Public Dim BOR As RCON.0
Public Dim POR As RCON.1
Public Dim PD As RCON.2
Public Dim RI As RCON.4
Public Dim SWDTEN As WDTCON.0
Public Dim SWDTE As WDTCON.0
Public Dim LFIOFS As OSCCON2.0
Public Dim MFIOFS As OSCCON2.1
Public Dim PRISD As OSCCON2.2
Public Dim SOSCGO As OSCCON2.3
Public Dim MFIOSEL As OSCCON2.4
Public Dim SOSCRUN As OSCCON2.6
Public Dim PLLRDY As OSCCON2.7
Public Dim HFIOFS As OSCCON.2
Public Dim OSTS As OSCCON.3
Public Dim IDLEN As OSCCON.7
Public Dim SCS0 As OSCCON.0
Public Dim SCS1 As OSCCON.1
Public Dim IOFS As OSCCON.2
Public Dim IRCF0 As OSCCON.4
Public Dim IRCF1 As OSCCON.5
Public Dim IRCF2 As OSCCON.6
Public Dim PSA As T0CON.3
Public Dim T0SE As T0CON.4
Public Dim T0CS As T0CON.5
Public Dim T08BIT As T0CON.6
Public Dim TMR0ON As T0CON.7
Public Dim T0PS0 As T0CON.0
Public Dim T0PS1 As T0CON.1
Public Dim T0PS2 As T0CON.2
Public Dim C As STATUS.0
Public Dim DC As STATUS.1
Public Dim Z As STATUS.2
Public Dim OV As STATUS.3
Public Dim N As STATUS.4
Public Dim INT1IF As INTCON3.0
Public Dim INT2IF As INTCON3.1
Public Dim INT1IE As INTCON3.3
Public Dim INT2IE As INTCON3.4
Public Dim INT1IP As INTCON3.6
Public Dim INT2IP As INTCON3.7
Public Dim INT1F As INTCON3.0
Public Dim INT2F As INTCON3.1
Public Dim INT1E As INTCON3.3
Public Dim INT2E As INTCON3.4
Public Dim INT1P As INTCON3.6
Public Dim INT2P As INTCON3.7
Public Dim RBIP As INTCON2.0
Public Dim TMR0IP As INTCON2.2
Public Dim INTEDG2 As INTCON2.4
Public Dim INTEDG1 As INTCON2.5
Public Dim INTEDG0 As INTCON2.6
Public Dim NOT_RBPU As INTCON2.7
Public Dim RBPU As INTCON2.7
Public Dim RBIF As INTCON.0
Public Dim INT0IF As INTCON.1
Public Dim TMR0IF As INTCON.2
Public Dim RBIE As INTCON.3
Public Dim INT0IE As INTCON.4
Public Dim TMR0IE As INTCON.5
Public Dim PEIE_GIEL As INTCON.6
Public Dim GIE_GIEH As INTCON.7
Public Dim INT0F As INTCON.1
Public Dim T0IF As INTCON.2
Public Dim INT0E As INTCON.4
Public Dim T0IE As INTCON.5
Public Dim PEIE As INTCON.6
Public Dim GIE As INTCON.7
Public Dim GIEL As INTCON.6
Public Dim GIEH As INTCON.7
Public Dim STKUNF As STKPTR.6
Public Dim STKFUL As STKPTR.7
Public Dim STKPTR0 As STKPTR.0
Public Dim STKPTR1 As STKPTR.1
Public Dim STKPTR2 As STKPTR.2
Public Dim STKPTR3 As STKPTR.3
Public Dim STKPTR4 As STKPTR.4
Public Dim STKOVF As STKPTR.7
Public Dim SP0 As STKPTR.0
Public Dim SP1 As STKPTR.1
Public Dim SP2 As STKPTR.2
Public Dim SP3 As STKPTR.3
Public Dim SP4 As STKPTR.4

' configuration settings: Config NAME = VALUE writes CONFIG NAME = VALUE
Public Config FOSC(FOSC) = {LP, XT, HSHP, HSMP, ECHP, ECHPIO6, RC, RCIO6, INTIO67, INTIO7, ECMP, ECMPIO6, ECLP, ECLPIO6}
Public Config PLLCFG(PLLCFG) = {OFF, ON}
Public Config PRICLKEN(PRICLKEN) = {OFF, ON}
Public Config FCMEN(FCMEN) = {OFF, ON}
Public Config IESO(IESO) = {OFF, ON}
Public Config PWRTEN(PWRTEN) = {ON, OFF}
Public Config BOREN(BOREN) = {OFF, ON, NOSLP, SBORDIS}
Public Config BORV(BORV) = {285, 250, 220, 190}
Public Config WDTEN(WDTEN) = {OFF, NOSLP, SWON, ON}
Public Config WDTPS(WDTPS) = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768}
Public Config CCP2MX(CCP2MX) = {PORTB3, PORTC1}
Public Config PBADEN(PBADEN) = {OFF, ON}
Public Config CCP3MX(CCP3MX) = {PORTE0, PORTB5}
Public Config HFOFST(HFOFST) = {OFF, ON}
Public Config T3CMX(T3CMX) = {PORTB5, PORTC0}
Public Config P2BMX(P2BMX) = {PORTC0, PORTD2}
Public Config MCLRE(MCLRE) = {INTMCLR, EXTMCLR}
Public Config STVREN(STVREN) = {OFF, ON}
Public Config LVP(LVP) = {OFF, ON}
Public Config XINST(XINST) = {OFF, ON}
Public Config DEBUG(DEBUG) = {ON, OFF}
Public Config CP0(CP0) = {ON, OFF}
Public Config CP1(CP1) = {ON, OFF}
Public Config CP2(CP2) = {ON, OFF}
Public Config CP3(CP3) = {ON, OFF}
Public Config CPB(CPB) = {ON, OFF}
Public Config CPD(CPD) = {ON, OFF}
Public Config WRT0(WRT0) = {ON, OFF}
Public Config WRT1(WRT1) = {ON, OFF}
Public Config WRT2(WRT2) = {ON, OFF}
Public Config WRT3(WRT3) = {ON, OFF}
Public Config WRTC(WRTC) = {ON, OFF}
Public Config WRTB(WRTB) = {ON, OFF}
Public Config WRTD(WRTD) = {ON, OFF}
Public Config EBTR0(EBTR0) = {ON, OFF}
Public Config EBTR1(EBTR1) = {ON, OFF}
Public Config EBTR2(EBTR2) = {ON, OFF}
Public Config EBTR3(EBTR3) = {ON, OFF}
Public Config EBTRB(EBTRB) = {ON, OFF}
Public Config WDT(WDTEN) = {OFF, NOSLP, SWON, ON}

End Module
